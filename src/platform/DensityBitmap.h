#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// A picture in three densities: slots for the 160, 240 and 320 dpi art, of
// which `source` is the one for the application's density class (120 and
// below take the 160 slot, 240 its own, anything above 240 the 320 slot; an
// empty slot falls back to the next larger art, then the next smaller).
//
// `name` fills the slots with the packaged art ":/assets/bitmaps/<dpi>/<name>.png";
// on a screen that was high-resolution when the source was made every slot
// takes the 320 art.
class DensityBitmap : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QUrl source160 READ source160 WRITE setSource160 NOTIFY slotsChanged)
    Q_PROPERTY(QUrl source240 READ source240 WRITE setSource240 NOTIFY slotsChanged)
    Q_PROPERTY(QUrl source320 READ source320 WRITE setSource320 NOTIFY slotsChanged)
    Q_PROPERTY(QUrl source READ source NOTIFY slotsChanged)
    Q_PROPERTY(int dpi READ dpi CONSTANT)
    Q_PROPERTY(bool highRes READ highRes CONSTANT)

public:
    explicit DensityBitmap(QObject *parent = nullptr);
    explicit DensityBitmap(const QString &name, QObject *parent = nullptr);

    // The packaged art of name at dpi (160, 240 or 320).
    static QUrl artUrl(const QString &name, int dpi);
    // The slot (160, 240 or 320) a density class reads.
    static int slotFor(int densityClass);

    QString name() const { return m_name; }
    void setName(const QString &name);

    QUrl source160() const { return m_source160; }
    void setSource160(const QUrl &url);
    QUrl source240() const { return m_source240; }
    void setSource240(const QUrl &url);
    QUrl source320() const { return m_source320; }
    void setSource320(const QUrl &url);

    QUrl source() const;
    // The slot's art with the fall-back applied.
    QUrl sourceFor(int densityClass) const;

    int dpi() const { return m_dpi; }
    bool highRes() const { return m_highRes; }

signals:
    void nameChanged();
    void slotsChanged();

private:
    QString m_name;
    QUrl m_source160;
    QUrl m_source240;
    QUrl m_source320;
    int m_dpi;
    bool m_highRes;
};
