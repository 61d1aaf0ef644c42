// Built only by the layering test, which expects this file not to compile: game code
// sees the platform's headers and never SDL's.
#include <SDL.h>

int gameFileIncludingSdl() { return SDL_GetTicks() > 0 ? 1 : 0; }
