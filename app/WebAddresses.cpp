#include "app/WebAddresses.h"

#include <string>

Text officialSiteUrl() { return KX_OFFICIAL_SITE_URL; }
Text officialSiteBareUrl() { return KX_OFFICIAL_SITE_BARE_URL; }
Text supportChatUri() { return supportChatUriFor(KX_SUPPORT_ACCOUNT, KX_SUPPORT_SITE); }
Text groupJoinUri() { return groupJoinUriFor(KX_GROUP_NUMBER, KX_GROUP_TIMESTAMP); }

Text supportChatUriFor(unsigned long long account, const Text& site) {
    return "tencent://message/?uin=" + std::to_string(account) + "&Site=" + site + "&Menu=yes";
}

Text groupJoinUriFor(unsigned long long groupUin, unsigned long long timeStamp) {
    Text json = "{\"groupUin\":" + std::to_string(groupUin) + ",\"timeStamp\":" + std::to_string(timeStamp) + "}\n";
    static const char digits[] = "0123456789ABCDEF";
    Text uri = "tencent://groupwpa/?subcmd=all&param=";
    // Each byte becomes two uppercase hex digits, high nibble first: '{' (0x7B) gives "7B" and the
    // newline gives "0A", so the param is twice the JSON's length.
    for (unsigned char c : json) {
        uri += digits[c >> 4];
        uri += digits[c & 0xF];
    }
    return uri;
}
