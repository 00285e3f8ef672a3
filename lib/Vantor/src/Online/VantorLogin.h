// The login components of the two kits: log in (function 15), keep the login alive (16) and, in
// the community client's kit, log out (17). The leaderboard kit's also keeps the optional extras
// of its login reply, the push-server record (reply 83), the product list (reply 95) and the name a
// failed registration suggests.
#pragma once

#include "VantorLoginBase.h"

#include <string>
#include <vector>

class VantorLogin : public vantor::LoginBase<VantorWebComponent>
{
public:
    struct PushServer
    {
        std::string text1;
        int value1 = 0;
        std::string text2;
        int value2 = 0;
        std::string text3, text4, text5;
    };
    struct Product
    {
        int value1 = 0;
        int value2 = 0;
        std::string text;
    };

    VantorLogin();

    //! Function 15; null user or password: failure −100 and 0.
    int SendLogin(const char* user, const char* password, const char* udid, int o, const char* d, const char* l,
                  bool kivra);

    const std::string& GetLanguage() const { return m_language; }
    const std::string& GetUn() const { return m_un; }
    const std::string& GetN() const { return m_n; }
    const std::string& GetGct() const { return m_gct; }
    const std::string& GetSuggestedName() const { return m_suggestedName; }
    const PushServer& GetPushServer() const { return m_pushServer; }
    const std::vector<Product>& GetProducts() const { return m_products; }

protected:
    vantor::WebRequest KeepAliveRequest() override;
    void ReadLoginExtras() override;
    void OnUpdateSuccess(int functionId) override;
    void OnUpdateFailure(int functionId) override;

private:
    std::string m_language;
    std::string m_un, m_n, m_gct;
    std::string m_suggestedName;
    PushServer m_pushServer;
    std::vector<Product> m_products;
};

namespace kivra
{
class VantorLogin : public vantor::LoginBase<kivra::VantorWebComponent>
{
public:
    //! Function 15; null user or password: failure −100 and 0.
    int SendLogin(const char* user, const char* password, int t, int o, bool n, const char* d, const char* l,
                  const char* udid);
    //! Stops the keep-alives at once and sends function 17.
    int SendLogout();
    const std::string& GetUserName() const { return m_userName; }

protected:
    vantor::WebRequest KeepAliveRequest() override;
    void OnUpdateSuccess(int functionId) override;

private:
    std::string m_userName;
};
} // namespace kivra
