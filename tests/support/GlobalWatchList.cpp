/*
 * A function-local static is built on first call, so parts registering from other files' static
 * initializers always find it ready.
 */
#include "tests/support/GlobalWatchList.h"

GlobalWatchList& GlobalWatchList::Instance() {
    static GlobalWatchList list;
    return list;
}
