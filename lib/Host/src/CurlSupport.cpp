/*
 * Runs libcurl's global set-up at most once, whichever thread calls first.
 */
#include "CurlSupport.h"

#include <curl/curl.h>

#include <mutex>

namespace host
{
void initialiseCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
} // namespace host
