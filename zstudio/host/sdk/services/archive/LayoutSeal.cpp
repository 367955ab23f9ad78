/*
 * Seals a layout as mark, keyed digest and state, and gives the state back only if the digest
 * computed anew matches. Both directions use the one key in the user's settings, so a layout
 * sealed under another key is refused.
 */
#include "LayoutSeal.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSettings>
#include <QString>
#include <QVariant>

namespace ZStudioHost {

namespace {

// The seal's mark and version, then the digest, then the state.
constexpr char kMark[] = "ZSL1";
constexpr qsizetype kMarkBytes = 4;
constexpr qsizetype kDigestBytes = 32;
constexpr qsizetype kKeyBytes = 32;
constexpr const char* kKeySetting = "views/layoutKey";

// This user's key, made from the system's random source the first time.
QByteArray layoutKey()
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, "Halvoran", "zstudio");
    // A missing or damaged setting decodes to some other length than 32 bytes and leads to a new
    // key, after which layouts sealed with the old one no longer open.
    QByteArray key = QByteArray::fromHex(settings.value(kKeySetting).toByteArray());
    if (key.size() == kKeyBytes)
        return key;
    key.resize(kKeyBytes);
    // The range is counted in 32-bit words: 32 bytes are 8 of them.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(key.data()), kKeyBytes / sizeof(quint32));
    settings.setValue(kKeySetting, QString::fromLatin1(key.toHex()));
    settings.sync();
    return key;
}

QByteArray digestOf(const QByteArray& state, const QByteArray& key)
{
    return QMessageAuthenticationCode::hash(state, key, QCryptographicHash::Sha256);
}

} // namespace

std::vector<char> sealLayout(const QByteArray& state)
{
    const QByteArray sealed = QByteArray(kMark, kMarkBytes) + digestOf(state, layoutKey()) + state;
    return std::vector<char>(sealed.begin(), sealed.end());
}

bool unsealLayout(const std::vector<char>& sealed, QByteArray* state)
{
    state->clear();
    // The lengths are tested before any part is copied out: mark and digest take 36 bytes, so a
    // sealed layout of exactly 36 holds an empty state.
    if (sealed.size() > kMostLayoutBytes || sealed.size() < static_cast<size_t>(kMarkBytes + kDigestBytes) ||
        QByteArray(sealed.data(), kMarkBytes) != QByteArray(kMark, kMarkBytes))
        return false;
    const QByteArray digest(sealed.data() + kMarkBytes, kDigestBytes);
    const QByteArray inner(sealed.data() + kMarkBytes + kDigestBytes,
                           static_cast<qsizetype>(sealed.size()) - kMarkBytes - kDigestBytes);
    // Compared in full whatever differs first: the time taken tells nothing of the key.
    const QByteArray expected = digestOf(inner, layoutKey());
    unsigned char differs = 0;
    // Differing bits gather in one byte, which stays zero only if all 32 bytes agree.
    for (qsizetype i = 0; i < kDigestBytes; ++i)
        differs |= static_cast<unsigned char>(digest[i] ^ expected[i]);
    if (differs != 0)
        return false;
    *state = inner;
    return true;
}

} // namespace ZStudioHost
