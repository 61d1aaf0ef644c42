# Includes that still run back up, each as "file -> folder". The check expects each one
# to be there and fails on any other; an entry that no longer matches fails it too, so
# the lists only shrink.

# Not yet passed down: the profile and the economy take the roster's cat records.
set(KNOWN_BACK_INCLUDES
    "economy/ShopCatalogue.cpp -> cats"
    "economy/ShopManager.cpp -> cats"
    "profile/DeleteProfile.cpp -> cats"
    "profile/PlayerProfileData.cpp -> cats"
    "profile/ProfileChange.cpp -> cats"
)
