/*
 * Holds one process-wide Environment: install() overwrites it by copying, and current() returns it
 * by reference. programFile and the clock functions read from it.
 */
#include "Platform.h"

#include <QDir>

namespace {
Environment g_environment;
}

Environment &Environment::current()
{
    return g_environment;
}

void Environment::install(const Environment &environment)
{
    g_environment = environment;
}

QString programFile(const QString &name)
{
    return QDir::cleanPath(g_environment.programFolder) + QDir::separator() + name;
}

QDateTime clockNow()
{
    return g_environment.clock ? g_environment.clock->now() : QDateTime::currentDateTime();
}

QDate clockToday()
{
    return clockNow().date();
}
