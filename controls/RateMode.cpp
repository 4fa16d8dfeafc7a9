#include "controls/RateMode.h"

// Nothing sets the 96 kHz mode yet; the model's flag takes over here.
bool Is96kMode() {
    return false;
}
