#pragma once

#include "shell/card/CardWindow.h"

struct ArchiveKind;

// The archive run of a card (search, print, preview, PDF, export) as the archive's description
// gives it; the card passes it to addArchiveCommands(). An archive without a printed card or a PDF
// file leaves that action empty.
ArchiveActions archiveActions(CardWindow &card, const ArchiveKind &kind);
