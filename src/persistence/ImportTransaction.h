#pragma once

#include <functional>

class CDb;

// Runs the writes of one import as a single transaction: committed when `writes` returns
// true, rolled back (and the store's modified flag restored) when it returns false or the
// engine fails, so an import never leaves part of its data behind. The operations inside
// show their own errors.
bool WriteAllOrNothing(CDb& db, const std::function<bool()>& writes);
