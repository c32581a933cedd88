/*
 * Joins the build's Google Play address and the caller's identifier; returns the Amazon address
 * whole.
 */
#include "progress/store_pages.h"

namespace qh {

std::string GooglePlayDetailsPage(const std::string& applicationIdentifier) {
  return std::string(QH_GOOGLE_PLAY_DETAILS_URL) + "?id=" + applicationIdentifier;
}

std::string AmazonProductPage() {
  return QH_AMAZON_PRODUCT_URL;
}

}  // namespace qh
