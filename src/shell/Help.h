#pragma once

#include "HelpPage.h"

class QWidget;

namespace Help {

// Creates the help window with the page, shows it modally and destroys it.
void show(QWidget *parent, HelpPage page);

} // namespace Help
