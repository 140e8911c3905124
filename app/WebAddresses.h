#pragma once
// The web and messenger addresses the main window opens. Their values are build
// settings (see app/CMakeLists.txt); the two messenger addresses are built from them.
#include "base/ByteBlock.h"

// The official web site, and the same address without the host's first label.
Text officialSiteUrl();
Text officialSiteBareUrl();
// The messenger chat with the support contact.
Text supportChatUri();
// The chat group's join address.
Text groupJoinUri();

// "tencent://message/?uin=<account>&Site=<site>&Menu=yes".
Text supportChatUriFor(unsigned long long account, const Text& site);
// "tencent://groupwpa/?subcmd=all&param=" and the bytes of {"groupUin":<group>,"timeStamp":<time>}
// and a line feed, two upper-case hexadecimal digits a byte.
Text groupJoinUriFor(unsigned long long groupUin, unsigned long long timeStamp);
