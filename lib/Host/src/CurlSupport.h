// libcurl's process-wide set-up, made once before the first connection of any network service.
#pragma once

namespace host
{
void initialiseCurl();
} // namespace host
