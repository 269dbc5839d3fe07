// The host's about box and help window.
#pragma once

#include <string>

class QWidget;

namespace oahost::app {

// moduleVersion: the module's version text, "" when it is not loaded.
void showAboutBox(QWidget* parent, const std::string& moduleVersion, const std::string& databaseText);
void showHelpWindow(QWidget* parent);

}  // namespace oahost::app
