/*
 * Defines the single recursive mutex that guards the model.
 */
#include "image/ModelMutex.h"

std::recursive_mutex g_ModelMutex;
