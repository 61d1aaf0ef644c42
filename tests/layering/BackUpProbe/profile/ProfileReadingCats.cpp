// Read only by the layering test, never compiled: a profile file that reaches up into
// the cats, which the check must report on line 5 (and not the easing below it).
#include "platform/store/SettingsStore.h"
#include "easing/Easing.h"
#include "cats/CatEntry.h"
