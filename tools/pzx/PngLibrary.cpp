#include "tools/pzx/PngLibrary.h"

#include <dlfcn.h>

#define KH_NUMBER_TEXT(n) KH_NUMBER_TEXT_(n)
#define KH_NUMBER_TEXT_(n) #n

namespace kh::png {

const PngLibrary& Png() {
    static const PngLibrary library = [] {
        PngLibrary l;
        // The library the header came from, by the name its packages give it.
        const char* name = "libpng" KH_NUMBER_TEXT(PNG_LIBPNG_VER_DLLNUM) ".so." KH_NUMBER_TEXT(
            PNG_LIBPNG_VER_SONUM);
        // Left open for the rest of the run.
        void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            l.trouble = std::string(name) + " cannot be opened (install libpng16-16): " + dlerror();
            return l;
        }
#define KH_PNG_FIND(function)                                                             \
    l.function = reinterpret_cast<decltype(l.function)>(dlsym(handle, "png_" #function)); \
    if (l.function == nullptr && l.trouble.empty()) l.trouble = dlerror();
        KH_PNG_FUNCTIONS(KH_PNG_FIND)
#undef KH_PNG_FIND
        return l;
    }();
    return library;
}

}  // namespace kh::png
