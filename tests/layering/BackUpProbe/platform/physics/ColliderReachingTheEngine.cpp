// Read only by the layering test, never compiled: a physics file that reaches up into
// the engine, which the check must report on line 5 (and not the scene below it).
#include "platform/scene/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/engine/Engine.h"
