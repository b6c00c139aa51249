/*
 * Keeps one global list of failure lines; each take returns it and leaves it empty.
 */
#include "output/modules/module_failure.h"

#include <utility>

namespace {
std::vector<std::string> gDetail;
}

void SetModuleFailureDetail(std::vector<std::string> lines) { gDetail = std::move(lines); }

std::vector<std::string> TakeModuleFailureDetail() { return std::exchange(gDetail, {}); }
