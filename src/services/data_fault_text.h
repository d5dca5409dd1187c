#pragma once
// The player's text for a data file that a reader refused: the file, the
// field and what is wrong with it, in the current language.
#include <string>

#include "data/bounded_json.h"

namespace ui {

std::string dataFaultText(const core::DataFault& fault);
// The i18n key of the fault's kind ("ui.data_file.error.missing", ...), the
// template dataFaultText fills; null for no fault.
const char* dataFaultKey(const core::DataFault& fault);

}  // namespace ui
