// jetpurr_minimal_sdl [--seconds S] [--window WxH]: the yardstick the game's window
// figures are measured against. The least a game window does: one SDL window and
// renderer (accelerated with vsync when there is one, as the game asks for), one
// texture of the window's size drawn every frame, paced to the display like the game.
// Prints "First frame shown after N ms" (from the start of main) as the game logs it.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    double seconds = 10.0;
    int width = 540, height = 960;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
        if (std::strcmp(argv[i], "--window") == 0 && std::sscanf(argv[i + 1], "%dx%d", &width, &height) != 2) return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer && window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_DisplayMode mode{};
    const double display = SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0 && mode.refresh_rate > 0
                               ? 1.0 / mode.refresh_rate
                               : 1.0 / 60.0;

    // One picture: a gradient the size of the window.
    std::vector<Uint32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels[static_cast<size_t>(y) * width + x] = 0xff000000u | (static_cast<Uint32>(x * 255 / width) << 16) |
                                                         static_cast<Uint32>(y * 255 / height);
        }
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
    pixels = {};

    bool first = true;
    long frames = 0;
    const auto end = started + std::chrono::duration<double>(seconds);
    for (bool running = true; running && std::chrono::steady_clock::now() < end;) {
        const auto frameStart = std::chrono::steady_clock::now();
        SDL_Event event;
        while (SDL_PollEvent(&event)) running = running && event.type != SDL_QUIT;
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        ++frames;
        if (first) {
            first = false;
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
            std::printf("First frame shown after %lld ms\n", static_cast<long long>(ms.count()));
            std::fflush(stdout);
        }
        const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
        if (!vsync && spent < display) std::this_thread::sleep_for(std::chrono::duration<double>(display - spent));
    }
    std::printf("frames drawn: %ld (vsync %s, display %.1f Hz)\n", frames, vsync ? "on" : "off", 1.0 / display);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
