#include "app/ui/framework/win_app.h"
#include "res/resources.h"

int main(int argc, char** argv) {
    afx::AfxSetResources(&kResources);
    return afx::AfxWinMain(argc, argv);
}
