#pragma once
#include <QQuickImageProvider>

#include "desktop/src/platform/ImageCache.hpp"

namespace kw::desktop {

// Serves downloaded pictures to QML as "image://kw/<key>".
class PictureProvider : public QQuickImageProvider {
  public:
    explicit PictureProvider(const ImageCache& cache);
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

  private:
    const ImageCache& cache_;
};

}  // namespace kw::desktop
