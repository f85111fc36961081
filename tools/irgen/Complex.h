#pragma once

// A plain complex number for the synthesis loops. std::complex multiplication
// goes through a NaN-recovering library call unless fast-math is on, which
// the generator must not use; these inline operations keep the loops fast and
// the results bit-exact between runs.

#include <cmath>

namespace QVA::irgen
{

struct Complex
{
    double re = 0.0;
    double im = 0.0;
};

inline Complex operator+(Complex a, Complex b)
{
    return { a.re + b.re, a.im + b.im };
}
inline Complex operator-(Complex a, Complex b)
{
    return { a.re - b.re, a.im - b.im };
}
inline Complex operator*(Complex a, Complex b)
{
    return { a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re };
}
inline Complex operator*(Complex a, double s)
{
    return { a.re * s, a.im * s };
}
inline Complex conj(Complex a)
{
    return { a.re, -a.im };
}
inline double norm(Complex a)
{
    return a.re * a.re + a.im * a.im;
}
inline double abs(Complex a)
{
    return std::sqrt(norm(a));
}
inline Complex divide(Complex a, Complex b)
{
    const double d = norm(b);
    return { (a.re * b.re + a.im * b.im) / d, (a.im * b.re - a.re * b.im) / d };
}
// e^{i·phase}
inline Complex unitPhasor(double phase)
{
    return { std::cos(phase), std::sin(phase) };
}

} // namespace QVA::irgen
