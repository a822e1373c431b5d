#pragma once

#include "hashing/file_item.h"
#include "reportlist/column_model.h"

// The twelve columns of the file list, indexed by column id.
extern const ColumnDef kFileColumns[kFileColumnCount];
