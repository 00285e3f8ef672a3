// The community client's mailbox: message counters, pages of received and sent message headers,
// reading, sending and deleting messages. Message types are the bits 1, 2, 4, 8, 16 and 32.
#pragma once

#include "VantorWebComponent.h"

#include <string>
#include <vector>

namespace kivra
{

class VantorMessage : public VantorWebComponent
{
public:
    // Requests; types −1 sends no type filter.
    int SendGetMessageCount(int types, int r);                // 74
    int SendGetMessageHeader(int types, int r, int a, int c); // 75
    int SendReadMessage(int id);                              // 76
    //! Refused (failure −100) without recipient, subject or text, with length 0 or with type 1.
    int SendOnlineMessage(const char* recipient, int type, const char* subject, const char* text, int length); // 77
    int SendDeleteMessage(int id);                                                                             // 78
    int SendGetMySentMessageHeader(int types, int a, int c);                                                   // 92
    int SendReadMySentMessage(int id);                                                                         // 93
    int SendDeleteMySentMessage(int id);                                                                       // 94

    //! Counter index (0–2) of the row of type; −1 for another type or index.
    int getMsgCount(int type, int index) const;
    int getMsgListCount() const { return static_cast<int>(m_rows.size()); }
    int getMsgID(int i) const;
    int getMsgType(int i) const;
    const char* getMsgTitle(int i) const;
    const char* getMsgSender(int i) const;
    int getMsgReadState(int i) const;
    //! The row's creation time in local time, in a buffer the next call overwrites.
    const char* getMsgCreatedTime(int i) const;
    //! The body of the message read last; null before the first read.
    const char* getMsgBody() const { return m_hasBody ? m_body.c_str() : nullptr; }
    //! The first row whose id is the one last read; −1 when none.
    int getCurrentMsgPosition() const;

    //! A UTC time "year-month-day hour:minute:second" as local time ("%F %T"), in one static buffer
    //! the next call overwrites.
    static const char* convertTime(const char* utc);

protected:
    void OnUpdateSuccess(int functionId) override;

private:
    struct Row
    {
        int id = 0;
        int type = 0;
        std::string title;
        std::string sender;
        std::string further;
        std::string created;
        int read = 0;
    };

    void ReadHeaders(bool sent);
    const Row* At(int i) const;

    int m_counts[6][3] = {};
    std::vector<Row> m_rows;
    std::string m_body;
    bool m_hasBody = false;
    int m_currentId = -1;
};

} // namespace kivra
