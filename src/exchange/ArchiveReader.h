#pragma once

#include "exchange/ArchiveRecords.h"

#include <optional>
#include <string_view>

// Reads the bytes of a project archive into memory without touching a database. Nullopt when
// the content is not a project archive. Damaged content is read leniently: a record with
// too few fields reads the missing ones as empty, a section without trailer runs to the end,
// a missing section has no records, numbers that do not fit their field saturate.
std::optional<ProjectArchive> ParseProjectArchive(std::string_view content);

// A lot record of a version with a single base course (field 168 empty): that base course
// becomes the upper base course TS2, with its thicknesses, prices, areas and flags.
void MoveBaseCourseToUpperBaseCourse(ArchiveLot& lot);
