#pragma once
// libcurl, opened on the first request rather than when the program starts. Linking it would make
// the dynamic loader map and bind it and its thirty libraries (TLS, Kerberos, LDAP, SSH...) at
// every start, also for commands that never go on the network.
#include <curl/curl.h>

#include <string>

namespace quillow {

struct CurlLibrary {
  decltype(&::curl_global_init) GlobalInit;
  decltype(&::curl_easy_init) EasyInit;
  decltype(&::curl_easy_cleanup) EasyCleanup;
  decltype(&::curl_easy_setopt) EasySetopt;
  decltype(&::curl_easy_getinfo) EasyGetinfo;
  decltype(&::curl_easy_perform) EasyPerform;
  decltype(&::curl_easy_strerror) EasyStrerror;
  decltype(&::curl_slist_append) SlistAppend;
  decltype(&::curl_slist_free_all) SlistFreeAll;
  decltype(&::curl_mime_init) MimeInit;
  decltype(&::curl_mime_free) MimeFree;
  decltype(&::curl_mime_addpart) MimeAddpart;
  decltype(&::curl_mime_name) MimeName;
  decltype(&::curl_mime_filename) MimeFilename;
  decltype(&::curl_mime_type) MimeType;
  decltype(&::curl_mime_data) MimeData;
  decltype(&::curl_url) Url;
  decltype(&::curl_url_cleanup) UrlCleanup;
  decltype(&::curl_url_set) UrlSet;
  decltype(&::curl_url_get) UrlGet;
  decltype(&::curl_free) Free;

  // The library, opened (and globally initialised) on the first call and kept for the rest of the
  // run; nullptr, with the reason in error, when libcurl is not installed here or lacks a function.
  static const CurlLibrary* Open(std::string& error);
};

}  // namespace quillow
