#pragma once
// Calls to xdg-desktop-portal methods that answer later, through a Request object: the handle
// token each call is named by, the wait for the Request's Response signal, and what it
// carried.

#include <QDBusConnection>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <string>

namespace pressark::platform::portal {

// The desktop portal's bus name and the object that offers its interfaces.
inline const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
inline const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");

// What a request came back with.
struct RequestAnswer {
    std::string error;  // the call itself failed, or the portal went away before it answered
    uint response = 2;  // 0 granted, 1 cancelled by the user, 2 ended otherwise
    QVariantMap results;
    bool withdrawn = false;  // we closed it before its answer came (withdraw)
};

class ResponseReceiver;

class PortalRequests {
  public:
    // Tokens begin with prefix; requests of different users on one connection take different
    // prefixes, so that none is named like another's.
    explicit PortalRequests(QDBusConnection bus, QString prefix = QStringLiteral("pressark"));
    ~PortalRequests();
    PortalRequests(const PortalRequests&) = delete;
    PortalRequests& operator=(const PortalRequests&) = delete;

    // A token no earlier request or session of this program was named by.
    QString newToken();
    // Calls interface.method on the portal with args and then options (given a handle
    // token here), and waits for the answer (the user's, when the desktop asks) with the
    // event loop running.
    RequestAnswer request(const QString& interface, const QString& method, QVariantList args,
                          QVariantMap options);

    // Nobody waits for the answers any more (a stop came): the request being waited for is
    // closed with the portal's Request.Close, which takes its dialog down, and returns at once
    // as withdrawn; so does every later one until reopen.
    void withdraw();
    void reopen() { withdrawn_ = false; }

  private:
    QDBusConnection bus_;
    std::unique_ptr<ResponseReceiver> receiver_;
    QString prefix_;
    int serial_ = 0;
    bool withdrawn_ = false;
};

}  // namespace pressark::platform::portal
