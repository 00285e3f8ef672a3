// Stand-in for the catalogue's install notifier (see VurSendInfo.h).
#include "VurSendInfo.h"

int VurSendInfo::s_sendCount = 0;
std::string VurSendInfo::s_lastApplicationVersion;

VurSendInfo::VurSendInfo() {}

VurSendInfo::~VurSendInfo() {}

void VurSendInfo::VurSendGameInfo(int, char* applicationVersion)
{
    ++s_sendCount;
    s_lastApplicationVersion = applicationVersion ? applicationVersion : "";
}
