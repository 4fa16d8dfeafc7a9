#pragma once

#include <QString>

// Runs one registered page or dialog: the program's start-up globals (model
// defaults, texts, fonts), the language, then the view shown as a window;
// with shot set it saves the window once painted (popups drawn over it) and
// exits. Returns the program's exit code.
int RunGalleryView(const QString& kind, const QString& name, bool chinese, const QString& shot);

// Prints every registered view, one a line: "page NAME" or "dialog NAME".
// Returns the program's exit code.
int ListGalleryViews();
