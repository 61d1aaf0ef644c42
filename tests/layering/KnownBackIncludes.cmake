# Includes that still run back up, each as "file -> folder". The check expects each one
# to be there and fails on any other; an entry that no longer matches fails it too, so
# the lists only shrink.

# The behaviours' reads of core/GameController.h (the game's values and the current
# cat): they go when those values move into the game's state object.
set(KNOWN_BACK_INCLUDES
    "player/FuelMeter.cpp -> core"
    "player/PlayerCatController.cpp -> core"
    "player/PlayerCatControllerPowers.cpp -> core"
)

# Not yet passed down: the profile and the economy take the roster's cat records, and
# the cat-select screen updates the HUD and fits the screen through core's pieces.
list(APPEND KNOWN_BACK_INCLUDES
    "economy/ShopCatalogue.cpp -> cats"
    "economy/ShopManager.cpp -> cats"
    "profile/DeleteProfile.cpp -> cats"
    "profile/PlayerProfileData.cpp -> cats"
    "profile/ProfileChange.cpp -> cats"
)
