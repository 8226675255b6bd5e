#pragma once

#include "skins/DetailListPageSkinBase.h"

#include <QtQml/qqmlregistration.h>

// The photo pager: the article pager's rules plus the jump to the tapped
// photo at every activation (scroll, selection, and the preview hidden
// 444 ms later), the "N of M" title following the page in view, and the
// caption that shows while its photo is selected: a tap on another photo
// moves it there, a tap on the photo whose caption shows hides it, and the
// deselect timer hides it 5000 ms after it appeared.
class ImageDetailListPageSkinBase : public DetailListPageSkinBase
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal indexInView READ indexInView NOTIFY indexInViewChanged)

public:
    static inline const QString PREVIEW_TIMER = QStringLiteral("previewTimer");
    static constexpr int PREVIEW_DELAY = 444;

    explicit ImageDetailListPageSkinBase(QQuickItem *parent = nullptr);

    // The action bar's title for the photo at index of count.
    static QString titleFor(int index, int count);

    // Not a number until the first photo's position is written.
    qreal indexInView() const { return m_indexInView; }
    // Ignores a value equal to the current one, negative, or past the photos.
    void setIndexInView(qreal index);

    QTimer *previewTimer() const { return m_previewTimer; }

    QUrl rendererSelect() const override;
    bool previewInFront() const override { return true; }

    Q_INVOKABLE void refreshIndexInView();

signals:
    void indexInViewChanged();

protected:
    void viewActivate() override;
    void checkForPreview() override;
    void listValueCommit() override;
    void listClick() override;
    void viewportPropertyChange(const QString &property, qreal value) override;
    void remove() override;

private:
    void previewTimerComplete();
    int photoCount() const;

    qreal m_indexInView;
    QTimer *m_previewTimer = nullptr;
};
