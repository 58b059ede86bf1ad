#pragma once

#include <QString>

class QWidget;

// "Esporta calendario" of the deadlines' start panel: the calendar file of the year typed there,
// written into the program folder, then the offer to open it. Returns whether the file was written.
bool exportCalendar(QWidget *parent, const QString &yearText);
