#pragma once

class MessageReceiver;
class OutputStripLogic;

// Routes the strips' messages (wParam the output, lParam the value) and the
// input-mix page's selects and switches, posted to the view's receiver, to
// the strips' logic. Both outlive every message the receiver delivers.
// GUI thread.
void RouteStripMessages(MessageReceiver& receiver, OutputStripLogic& strips);
