/*
 * Builds one fixed credit line from literal text and three account numbers that must be given as
 * build settings. The #error stops the build when any of them is missing.
 */
#include "install/CreditFile.h"

#include "install/FileAccess.h"
#include "install/SystemFolders.h"

#if !defined(KX_CREDIT_ACCOUNT_1) || !defined(KX_CREDIT_ACCOUNT_2) || !defined(KX_CREDIT_ACCOUNT_3)
#error "the three credit account numbers are build settings (KX_CREDIT_ACCOUNT_1..3)"
#endif

const char creditFileName[] = "Dranholt Orsk 制作.txt";

Text creditText() {
    return Text("Dranholt Orsk 制作") + "QQ:" + KX_CREDIT_ACCOUNT_1 + " /" + KX_CREDIT_ACCOUNT_2 + "站长：" +
           "Pellam" + "//////" + "授权于qq" + KX_CREDIT_ACCOUNT_3;
}

int writeCreditFile() {
    Text text = creditText();
    // The result of the write is not examined.
    writeFileBytes(tempFolder() + creditFileName, text.data(), text.size());
    return 0;
}
