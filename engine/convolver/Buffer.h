#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace fftconvolver
{
// Owned, zero-initialised sample array. Storage is 64-byte aligned so that
// vector loads and FFT plans always see the same alignment.
template <typename T>
class Buffer
{
public:
    Buffer() = default;
    explicit Buffer(std::size_t count) { resize(count); }
    virtual ~Buffer() { release(); }

    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    // Reallocates only when the size changes; the samples are zero afterwards in any case.
    void resize(std::size_t count)
    {
        if (count != count_)
        {
            release();
            if (count > 0)
            {
                data_ = static_cast<T*>(::operator new[](count * sizeof(T), alignment));
                count_ = count;
            }
        }
        setZero();
    }

    void clear() { release(); }

    void setZero()
    {
        for (std::size_t i = 0; i < count_; ++i)
            data_[i] = T();
    }

    void copyFrom(const Buffer& other)
    {
        for (std::size_t i = 0; i < count_ && i < other.count_; ++i)
            data_[i] = other.data_[i];
    }

    void swap(Buffer& other) noexcept
    {
        std::swap(data_, other.data_);
        std::swap(count_, other.count_);
    }

    std::size_t size() const { return count_; }
    T* data() { return data_; }
    const T* data() const { return data_; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }

private:
    static constexpr std::align_val_t alignment { 64 };

    void release()
    {
        if (data_ != nullptr)
            ::operator delete[](data_, alignment);
        data_ = nullptr;
        count_ = 0;
    }

    T* data_ = nullptr;
    std::size_t count_ = 0;
};

using SampleBuffer = Buffer<float>;
} // namespace fftconvolver
