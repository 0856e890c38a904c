/*
 * Keeps the two batch flags as function-local static queries. A flag reads false while its query
 * is empty, and otherwise returns what the installed callable gives at each call.
 */
#include "BatchFlags.h"

namespace qiro {

namespace {

std::function<bool()>& macroQuery()
{
    static std::function<bool()> query;
    return query;
}

std::function<bool()>& runningQuery()
{
    static std::function<bool()> query;
    return query;
}

} // namespace

bool BatchFlags::macro()
{
    return macroQuery() && macroQuery()();
}

bool BatchFlags::running()
{
    return runningQuery() && runningQuery()();
}

void BatchFlags::setQueries(std::function<bool()> macro, std::function<bool()> running)
{
    macroQuery() = std::move(macro);
    runningQuery() = std::move(running);
}

} // namespace qiro
