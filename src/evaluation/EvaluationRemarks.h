#pragma once

#include <string>
#include <vector>

class CAuswertung;
class CDb;

// The remarks of the evaluation lines, as the remarks dialog edits them.

// The lines that stand for a measuring point (not object lines), in line order.
std::vector<int> RemarkLines(const CAuswertung& evaluation);

// Stores the remark of a measuring-point line: into the point's record and into the
// measurement row of that point (from which the evaluation reads its remark when it is
// built again), in one transaction, and then into the line. True when nothing was to be
// written or all was written; false (the line unchanged) when the store failed.
bool StoreLineRemark(CDb& db, CAuswertung& evaluation, int lineIndex, const std::string& remark);
