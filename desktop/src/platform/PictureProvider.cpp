/*
 * Looks up a picture in the shared cache and scales it on request; an unknown key gives a null
 * image.
 */
#include "desktop/src/platform/PictureProvider.hpp"

namespace kw::desktop {

PictureProvider::PictureProvider(const ImageCache& cache)
    : QQuickImageProvider(QQuickImageProvider::Image), cache_(cache) {}

QImage PictureProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    QImage image = cache_.get(id.toStdString());
    // The size reported is the stored picture's, before scaling.
    if (size) *size = image.size();
    // An 800x600 picture asked for at 100x100 comes back as 100x75.
    if (!image.isNull() && requestedSize.isValid() && requestedSize.width() > 0 &&
        requestedSize.height() > 0)
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

}  // namespace kw::desktop
