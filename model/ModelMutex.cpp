/*
 * The one recursive mutex of the model, so locked methods can call each other.
 */
#include "model/ModelMutex.h"

std::recursive_mutex g_ModelMutex;
