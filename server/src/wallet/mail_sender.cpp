/*
 * Hands one finished MIME message to an SMTP server through libcurl. The constructor turns the
 * settings into a server address and starts libcurl once per process. send() then sets up a new
 * handle for each call, lets libcurl pull the message through a read callback, and turns the
 * result into true or an error text. No handle is kept between calls, so send() changes nothing in
 * the object.
 */
#include "server/src/wallet/mail_sender.hpp"

#include <curl/curl.h>

#include <cstring>
#include <memory>
#include <mutex>

namespace kw::server {
namespace {

struct Upload {
    const std::string* data;
    std::size_t at = 0;
};

// libcurl calls this until it returns 0. A 100,000-byte message read into a 65,536-byte buffer
// goes out as 65,536, then 34,464, then 0 bytes.
std::size_t readUpload(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto* upload = static_cast<Upload*>(user);
    const std::size_t n = std::min(size * count, upload->data->size() - upload->at);
    std::memcpy(buffer, upload->data->data() + upload->at, n);
    upload->at += n;
    return n;
}

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

SmtpSender::SmtpSender(const ServerConfig& config)
    : url_("smtp://" + config.smtpHost + ":" + std::to_string(config.smtpPort)),
      user_(config.smtpUser),
      password_(config.smtpPassword),
      caFile_(config.smtpCaFile) {
    globalInit();
}

bool SmtpSender::send(const std::string& mime, std::string& error) const {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        error = "libcurl could not start";
        return false;
    }
    CURL* c = curl.get();
    char message[CURL_ERROR_SIZE] = {};
    Upload upload{&mime};
    const std::string from = "<" + user_ + ">";
    curl_slist* recipients = curl_slist_append(nullptr, from.c_str());
    // libcurl does not copy this list, so it has to live until the transfer has ended.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> rcpt(recipients,
                                                                     curl_slist_free_all);
    curl_easy_setopt(c, CURLOPT_URL, url_.c_str());
    // The address starts a plain connection; CURLUSESSL_ALL makes the transfer fail before the
    // login if it cannot be encrypted. The option is read as a long, hence the cast.
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile_.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, caFile_.c_str());
    curl_easy_setopt(c, CURLOPT_USERNAME, user_.c_str());
    if (!password_.empty()) curl_easy_setopt(c, CURLOPT_PASSWORD, password_.reveal().c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 60L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp");
    const CURLcode code = curl_easy_perform(c);
    if (code == CURLE_OK) return true;
    // Some failures leave the buffer empty; the general text for the code is used then.
    error = message[0] ? message : curl_easy_strerror(code);
    return false;
}

}  // namespace kw::server
