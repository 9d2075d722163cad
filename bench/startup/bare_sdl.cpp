// The yardstick for the start-up benchmark: the least an SDL2 program does
// to show a window of W x H on a software surface, filled in one colour.
#include <SDL.h>

#include <cstdlib>

namespace {

void fill(SDL_Window* window) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0xC0, 0xC0, 0xC0));
    SDL_UpdateWindowSurface(window);
}

}  // namespace

int main(int argc, char** argv) {
    const int width = argc > 1 ? std::atoi(argv[1]) : 393;
    const int height = argc > 2 ? std::atoi(argv[2]) : 301;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", 100, 100, width, height, 0);
    if (!window) return 1;
    fill(window);
    SDL_Event e;
    while (SDL_WaitEvent(&e) && e.type != SDL_QUIT)
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) fill(window);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
