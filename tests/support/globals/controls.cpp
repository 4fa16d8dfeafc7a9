// The controls' program-wide values.
#include "controls/EnTabCtrl.h"
#include "tests/support/GlobalWatchList.h"

namespace {

const GlobalWatchList::Part kPart([](GlobalWatchList& list) {
    // Restoring enables the custom look for any nonzero options and disables it for zero, passing
    // the options along either way.
    list.Add("CEnTabCtrl's look options", GlobalWatchList::Kind::kState,
             WatchAccessors(&CEnTabCtrl::LookOptions, [](int options) {
                 CEnTabCtrl::EnableCustomLook(options != 0, options);
             }));
});

}  // namespace
