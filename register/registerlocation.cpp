#include "register/registerlocation.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>

namespace {

// libpq's options that a URL may carry besides host and port; anything else
// is more likely a typing fault than a wish.
const char *const PassedOptions[] = {"sslmode",     "connect_timeout", "application_name",
                                     "sslrootcert", "sslcert",         "sslkey"};

// A server that does not answer must not hold up a transfer for long.
const char *const DefaultConnectTimeout = "connect_timeout=5";

bool Fail(QString *errorText, const QString &text)
{
    *errorText = text;
    return false;
}

} // namespace

QString RegisterLocation::DefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/vandrel");
}

RegisterLocation RegisterLocation::DefaultFile()
{
    RegisterLocation location;
    location.m_kind = Kind::Sqlite;
    location.m_filePath = DefaultFolder() + QStringLiteral("/register.sqlite");
    return location;
}

bool RegisterLocation::Choose(const QString &option, const QString &setting,
                              RegisterLocation *location, QString *errorText)
{
    QString text = option;
    QString source = QStringLiteral("--register");
    if (text.isEmpty()) {
        text = qEnvironmentVariable("VANDREL_REGISTER");
        source = QStringLiteral("VANDREL_REGISTER");
    }
    if (text.isEmpty()) {
        text = setting;
        source = QStringLiteral("the register setting");
    }
    if (Parse(text, location, errorText))
        return true;
    *errorText = source + QStringLiteral(": ") + *errorText;
    return false;
}

bool RegisterLocation::Parse(const QString &text, RegisterLocation *location, QString *errorText)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        *location = DefaultFile();
        return true;
    }
    const bool url = trimmed.startsWith(QLatin1String("postgresql://")) ||
                     trimmed.startsWith(QLatin1String("postgres://"));
    if (!url) {
        if (trimmed.contains(QLatin1String("://")))
            return Fail(errorText, QStringLiteral("a register is a file path or a postgresql:// "
                                                  "URL; \"%1\" is neither")
                                       .arg(trimmed.section(QLatin1String("://"), 0, 0)));
        if (QFileInfo(trimmed).isDir())
            return Fail(errorText, QStringLiteral("%1 is a folder, not a register file")
                                       .arg(QDir::toNativeSeparators(trimmed)));
        RegisterLocation file;
        file.m_kind = Kind::Sqlite;
        file.m_filePath = QFileInfo(trimmed).absoluteFilePath();
        *location = file;
        return true;
    }

    // postgresql://[USER[:PASSWORD]@][HOST][:PORT]/DATABASE[?OPTIONS]; the
    // host may be empty (a socket named in the options), which QUrl refuses.
    static const QRegularExpression form(
        QStringLiteral("^postgres(?:ql)?://(?:([^:@/?]*)(?::([^@/?]*))?@)?([^:/?@]*)(?::([0-9]*))?/"
                       "([^?]*)(?:\\?(.*))?$"));
    const QRegularExpressionMatch match = form.match(trimmed);
    // The message repeats nothing of the URL, as it may hold a password.
    if (!match.hasMatch())
        return Fail(errorText, QStringLiteral("the register URL is not valid; it is written "
                                              "postgresql://USER[:PASSWORD]@HOST[:PORT]/DATABASE"));
    const auto decoded = [&](int part) {
        return QUrl::fromPercentEncoding(match.captured(part).toUtf8());
    };
    RegisterLocation server;
    server.m_kind = Kind::Postgres;
    server.m_user = decoded(1);
    server.m_password = decoded(2);
    server.m_host = decoded(3);
    if (!match.captured(4).isEmpty()) {
        server.m_port = match.captured(4).toInt();
        if (server.m_port <= 0 || server.m_port > 65535)
            return Fail(errorText, QStringLiteral("the register URL's port is not a port number"));
    }
    server.m_database = decoded(5);
    if (server.m_database.isEmpty() || server.m_database.contains(QLatin1Char('/')))
        return Fail(errorText, QStringLiteral("the register URL names no database "
                                              "(postgresql://USER@HOST/DATABASE)"));
    QStringList options;
    const QUrlQuery query(match.captured(6));
    for (const auto &item : query.queryItems(QUrl::FullyDecoded)) {
        if (item.first == QLatin1String("host")) {
            server.m_host = item.second;
            continue;
        }
        if (item.first == QLatin1String("port")) {
            bool ok = false;
            server.m_port = item.second.toInt(&ok);
            if (!ok || server.m_port <= 0 || server.m_port > 65535)
                return Fail(errorText, QStringLiteral("the register URL's port \"%1\" is not a "
                                                      "port number")
                                           .arg(item.second));
            continue;
        }
        bool known = false;
        for (const char *name : PassedOptions)
            known = known || item.first == QLatin1String(name);
        if (!known)
            return Fail(errorText,
                        QStringLiteral("the register URL's option \"%1\" is not known; known are "
                                       "host, port, sslmode, connect_timeout, application_name, "
                                       "sslrootcert, sslcert and sslkey")
                            .arg(item.first));
        // libpq reads ';' and spaces inside a value its own way.
        if (item.second.contains(QLatin1Char(';')) || item.second.contains(QLatin1Char(' ')))
            return Fail(errorText, QStringLiteral("the register URL's option \"%1\" holds a "
                                                  "space or a semicolon")
                                       .arg(item.first));
        options << item.first + QLatin1Char('=') + item.second;
    }
    if (!query.hasQueryItem(QStringLiteral("connect_timeout")))
        options << QLatin1String(DefaultConnectTimeout);
    server.m_options = options.join(QLatin1Char(';'));
    *location = server;
    return true;
}

QString RegisterLocation::Display() const
{
    if (m_kind != Kind::Postgres)
        return QDir::toNativeSeparators(m_filePath);
    const auto encoded = [](const QString &text) {
        return QString::fromLatin1(QUrl::toPercentEncoding(text));
    };
    QString text = QStringLiteral("postgresql://");
    if (!m_user.isEmpty())
        text += encoded(m_user) + QLatin1Char('@');
    const bool socket = m_host.startsWith(QLatin1Char('/'));
    if (!socket)
        text += m_host;
    if (!socket && m_port != 5432)
        text += QLatin1Char(':') + QString::number(m_port);
    text += QLatin1Char('/') + encoded(m_database);
    if (socket)
        text += QStringLiteral("?host=") + m_host +
                (m_port != 5432 ? QStringLiteral("&port=%1").arg(m_port) : QString());
    return text;
}

QString RegisterLocation::Scrubbed(const QString &message) const
{
    if (m_password.isEmpty())
        return message;
    QString scrubbed = message;
    return scrubbed.replace(m_password, QStringLiteral("***"));
}
