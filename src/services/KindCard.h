#pragma once

#include "ArchiveKinds.h"
#include "shell/card/CardWindow.h"

// A card window's configuration as its archive's description gives it: layout, file, caption and
// help page.
inline CardWindow::Config kindCardConfig(const ArchiveKind &kind)
{
    return CardWindow::Config(*kind.layout, kind.fileName, kind.caption, kind.helpPage);
}
