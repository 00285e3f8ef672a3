// Reads an HTTP/1.x reply as it arrives, in pieces of any size: the status line and header (at
// most 16 KiB), then the body, which ends at its Content-Length or with the connection. The reply
// is outside data: anything malformed, a transfer encoding, or a body above the given size is a
// failure with a message.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace host
{

class HttpReplyParser
{
public:
    enum class Result
    {
        More,  //!< the reply goes on
        Done,  //!< the reply is complete
        Failed //!< see error()
    };

    using Response = std::function<void(int statusCode)>;
    using Data = std::function<void(std::string piece)>;

    //! response is called once the header is read, data with each piece of the body.
    HttpReplyParser(size_t maxBodyBytes, Response response, Data data);

    //! The next bytes of the connection. After Done or Failed nothing more is taken.
    Result feed(const char* bytes, size_t length);
    //! The connection has closed.
    Result end();

    const std::string& error() const { return m_error; }

private:
    Result fail(const std::string& why);
    Result readHeader();

    size_t m_maxBodyBytes;
    Response m_response;
    Data m_data;
    Result m_result = Result::More;
    std::string m_error;
    std::string m_header;
    bool m_haveHeader = false;
    bool m_haveLength = false;
    size_t m_contentLength = 0;
    size_t m_bodyBytes = 0;
};

} // namespace host
