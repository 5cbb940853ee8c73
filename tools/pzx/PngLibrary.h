#pragma once
// libpng, opened when a picture is first read or written rather than linked: the picture
// tool is installed with the terminal game, which must start without it.
#include <png.h>

#include <string>

namespace kh::png {

// clang-format off
#define KH_PNG_FUNCTIONS(X)                                                                 \
    X(sig_cmp) X(create_read_struct) X(create_write_struct) X(create_info_struct)           \
    X(destroy_read_struct) X(destroy_write_struct) X(set_longjmp_fn) X(error)               \
    X(get_error_ptr) X(get_io_ptr) X(set_read_fn) X(set_sig_bytes) X(set_keep_unknown_chunks) \
    X(read_info) X(get_IHDR) X(get_PLTE) X(set_packing) X(set_interlace_handling)           \
    X(read_update_info) X(read_image) X(read_end) X(init_io) X(set_IHDR) X(set_PLTE)        \
    X(set_tRNS) X(write_info) X(write_image) X(write_end)
// clang-format on

// Each function of libpng the tool calls, by its name less the "png_".
struct PngLibrary {
// A member's name cannot stand in parentheses.
#define KH_PNG_MEMBER(name) \
    decltype(&png_##name) name = nullptr;  // NOLINT(bugprone-macro-parentheses)
    KH_PNG_FUNCTIONS(KH_PNG_MEMBER)
#undef KH_PNG_MEMBER
    // Why the library could not be had; empty when every function was found.
    std::string trouble;
};

const PngLibrary& Png();

}  // namespace kh::png
