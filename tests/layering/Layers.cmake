# The layers, from the top down: a file may include its own folder and the folders below
# it, never one above. The game's folders sit on the platform; the platform's wings sit
# on each other the same way. docs/architecture.md shows the same order for readers.
set(GAME_LAYERS app scenes menus catselect shop effects core player pickups cats economy audio profile state easing roster platform)
set(PLATFORM_WINGS sdl headless adverts animation drawing engine ui physics audio input scene routines pictures content store base)
