// Redirect links: a link template on the redirect service is filled with the game's codes and the
// device's data, requested, and the link the service sends back is opened outside the
// application. This header holds the parts that need no device: the values, the filling, the check
// of the reply and the service's host.
//
// The values put into a template are percent-encoded, so they cannot change the link's shape.
// A reply is opened only when it is an http or https link of at most 2 KB made of printable ASCII
// (no blanks or control characters); blanks around it are dropped first.
#pragma once

#include "CoreString.h"

#include "host/PercentEncode.h"

#include <string>

class IGame;

//! The values of the placeholders "<CODE>", "<TARGET>", "<VERSION>", "<LANGUAGESHORT>",
//! "<COUNTRY>", "<DEVICE>", "<FIRMWARE>" and "<DEVICEID>".
struct RedirectLinkValues
{
    std::string code;
    std::string target;
    std::string version;
    std::string language;
    std::string country;  //!< "XX" when the locale has none
    std::string device;   //!< the model name, each space replaced by "_"
    std::string firmware; //!< the OS version
    std::string deviceId; //!< the random per-install identifier
};

//! The values for the game (its codes, version and language) and this device.
RedirectLinkValues GetRedirectLinkValues(IGame* game);

//! Every byte but A-Z a-z 0-9 - . _ ~ as %XX (the host layer's encoder).
using host::PercentEncode;

//! The template with each placeholder replaced, in the order above, by its encoded value.
std::string FillRedirectTemplate(const std::string& linkTemplate, const RedirectLinkValues& values);

//! The reply as a link that may be opened (blanks around it dropped); empty when it may not.
std::string OpenableRedirectReply(const std::string& reply);

//! The redirect service's host, with an optional ":port", reached over http: the online setting
//! host::NetSettings::kRedirectHost ("links" in online.conf, which may also name https). False,
//! and the setting unchanged, when it is not a host name or address with an optional port.
bool SetRedirectServiceHost(const std::string& host);
//! The setting as it stands; empty until set: there is no redirect service then.
std::string GetRedirectServiceHost();

//! The game's social-page link template on the redirect service; empty without one, and the link
//! then fails at once.
std::string GetTwitterRedirectTemplate();

//! Requests the URL from the redirect service on the view's connection, with the time-out; the
//! device hears of the reply (Device::OnHTTPRequestSuccess) or of the failure
//! (Device::OnHTTPRequestFail) on the main thread, before a frame. When the request cannot be made
//! the failure is told at once. The text is not used.
void OpenRedirectLink(std::string url, irr::core::string<wchar_t> text, float timeoutSeconds);

//! UTF-8 of a wide text, one character at a time; what is not a character becomes U+FFFD.
std::string WideToUtf8(const irr::core::string<wchar_t>& text);
