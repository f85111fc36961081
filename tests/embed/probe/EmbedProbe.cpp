#include <cstddef>

extern "C" const unsigned char tanglo_embed_probe_data[];
extern "C" const unsigned char tanglo_embed_probe_data_end[];

// The only exported entry point: hands out the embedded bytes.
extern "C" __attribute__((visibility("default"))) const unsigned char* tanglo_embed_probe(std::size_t* size)
{
    *size = static_cast<std::size_t>(tanglo_embed_probe_data_end - tanglo_embed_probe_data);
    return tanglo_embed_probe_data;
}
