#pragma once
// The handler of the question report's answer (ReportMessages.cpp), registered in the answer
// table of ServerController.cpp. Private to game/net (and its tests).
#include "game/model/FieldReader.hpp"
#include "game/net/ServerController.hpp"

namespace kw::net {

void OnReportQuestionResponse(ServerController& link, const Json& answer);

}  // namespace kw::net
