#pragma once

#include <QString>
#include <vector>

enum class ArchiveKindId;

// An identifier that should not appear on two records. Nothing enforces it: Save only asks.
struct RepeatIdentifier
{
    int field;
    QString name;   // quadrivo-tool's name, shared by the archives searched together: "codFisc"
    QString phrase; // how the question names it: "Il codice fiscale"
};

// What an archive's cards must not repeat, and where a repeat is looked for.
struct RepeatSpec
{
    std::vector<RepeatIdentifier> identifiers; // none: the archive is not checked
    std::vector<int> nameFields;               // the record's name, fields joined by one blank
    QString card;                              // "scheda cliente": "... nella scheda cliente n. 12"
    // The single archives searched with this one's (a supplier can also be a customer); a yearly
    // archive is searched in its own year file only.
    std::vector<ArchiveKindId> together;
    // Codes are compared without any blank ("IT60 X054..." is "IT60X054..."); a quote number is
    // only trimmed.
    bool ignoreInnerBlanks = true;
};
