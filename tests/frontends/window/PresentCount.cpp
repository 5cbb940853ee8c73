// A link-time double of SDL_RenderPresent for the window tests: the front-end's calls come
// here, are counted, and go on to SDL's own. The front-end itself keeps no count.
#include "tests/frontends/window/PresentCount.h"

#include <SDL.h>
#include <dlfcn.h>

#include <atomic>

namespace kh::test {
namespace {

std::atomic<int> presents{0};

}  // namespace

int Presents() {
    return presents;
}

}  // namespace kh::test

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto sdlPresent = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    ++kh::test::presents;
    sdlPresent(renderer);
}
