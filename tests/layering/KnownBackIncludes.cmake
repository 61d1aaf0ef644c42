# Includes that still run back up, each as "file -> folder". The check expects each one
# to be there and fails on any other; an entry that no longer matches fails it too, so
# the lists only shrink.

# The behaviours' reads of core/GameController.h (the game's values and the current
# cat): they go when those values move into the game's state object.
set(KNOWN_BACK_INCLUDES
    "cats/ReuseCatAnimation.cpp -> core"
    "cats/catDisplayHomeScreen.cpp -> core"
    "pickups/CageWiring.cpp -> core"
    "pickups/CatPrison.cpp -> core"
    "pickups/CoinPatternSpawner.cpp -> core"
    "pickups/CoinPatterns.cpp -> core"
    "pickups/CoinYPositionAdjuster.cpp -> core"
    "pickups/Collectables.cpp -> core"
    "pickups/RandomPowerCoin.cpp -> core"
    "pickups/StickCoinsToCentre.cpp -> core"
    "pickups/StickCoinsToJaws.cpp -> core"
    "player/FuelMeter.cpp -> core"
    "player/LowFuelWarning.cpp -> core"
    "player/PlayerCatController.cpp -> core"
    "player/PlayerCatControllerPowers.cpp -> core"
    "player/bubbleShield.cpp -> core"
    "player/livesLeftDisplay.cpp -> core"
)
