# Includes known to run back up while their value is being passed down, each as
# "file -> folder". The check expects each one to be there and fails on any other; an
# entry that no longer matches fails it too, so the list only shrinks. None remain.
set(KNOWN_BACK_INCLUDES)
