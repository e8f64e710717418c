// Class factories over the socket: registration in the registry, a container
// in another process reaching the factory, advise notices, the peer check,
// and a connection that sends garbage.
#include <gtest/gtest.h>

#include <ole/client.h>
#include <ole/registration.h>
#include <ole/server.h>
#include <ole2.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "temp_machine.h"

namespace {

using namespace platform::ole;

const CLSID kClass = {0x1234ABCD, 0x0001, 0x0002, {1, 2, 3, 4, 5, 6, 7, 8}};

class EchoObject : public ServerObject {
public:
    std::string text;
    HRESULT InitNew() override { return S_OK; }
    HRESULT Load(const Storage& s) override
    {
        const std::string* c = s.Stream(kContentsStream);
        if (!c) return STG_E_READFAULT;
        text = *c;
        Notify(NoticeKind::DataChange);
        return S_OK;
    }
    HRESULT Save(Storage* s) override
    {
        s->SetStream(kContentsStream, text);
        return S_OK;
    }
    HRESULT GetData(UINT format, std::string* data) override
    {
        if (format != 1) return DV_E_FORMATETC;
        *data = text + '\0';
        return S_OK;
    }
    HRESULT GetExtent(DWORD, SIZE* size) override
    {
        *size = SIZE{2540, 1270};
        return S_OK;
    }
    std::unique_ptr<Picture> Draw(DWORD) override { return nullptr; }
    HRESULT DoVerb(LONG) override { return S_OK; }
    void SetHostNames(const std::string&, const std::string&) override {}
    void Close() override {}
};

class EchoFactory : public ClassFactory {
public:
    std::unique_ptr<ServerObject> CreateInstance() override { return std::make_unique<EchoObject>(); }
    std::unique_ptr<ServerObject> BindLink(const std::string& path, const std::string& item) override
    {
        auto o = std::make_unique<EchoObject>();
        o->text = path + "|" + item;
        return o;
    }
};

class OleServerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Server::Instance().Register(kClass, std::make_shared<EchoFactory>())); }
    void TearDown() override
    {
        Server::Instance().RevokeAll();
        SetPeerUidSource(nullptr);
    }
    // Runs the server's dispatch on this thread while body runs on another,
    // as a container in another process would.
    template <class F>
    void WithContainer(F body)
    {
        std::atomic<bool> done{false};
        std::thread container([&] {
            body();
            done = true;
        });
        while (!done) Server::Instance().DispatchPending(10);
        container.join();
    }
    platform::machine::testing::TempMachine machine_;
};

TEST_F(OleServerTest, RegistryRecordNamesTheServer)
{
    ClassRecord r{kClass, "Echo.Document.1", "Echo Document", "C:\\ECHO\\ECHO.EXE"};
    ASSERT_TRUE(RegisterServerClass(r));
    EXPECT_EQ(ServerPath(kClass), "C:\\ECHO\\ECHO.EXE");
    auto back = ClassOfProgId("Echo.Document.1");
    ASSERT_TRUE(back);
    EXPECT_TRUE(IsEqualCLSID(*back, kClass));
    EXPECT_EQ(ClsidText(kClass), "{1234ABCD-0001-0002-0102-030405060708}");
    auto parsed = ParseClsid("{1234abcd-0001-0002-0102-030405060708}");
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(IsEqualCLSID(*parsed, kClass));
    EXPECT_FALSE(ParseClsid("{1234abcd-0001-0002-0102-03040506070}"));
}

TEST_F(OleServerTest, SocketFolderIsPrivate)
{
    auto dir = SocketDirectory();
    ASSERT_TRUE(dir);
    struct stat st {};
    ASSERT_EQ(::lstat(dir->c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::geteuid());

    // Another process serving the class already: its socket answers.
    Server::Instance().RevokeAll();
    int other = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, SocketPath(kClass)->c_str(), sizeof addr.sun_path - 1);
    ASSERT_EQ(::bind(other, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(other, 1), 0);
    EXPECT_FALSE(Server::Instance().Register(kClass, std::make_shared<EchoFactory>()))
        << "a second server for a running class is refused";
    ::close(other);  // its socket file stays behind, as after a crash
    EXPECT_TRUE(Server::Instance().Register(kClass, std::make_shared<EchoFactory>()))
        << "a socket nobody answers on is taken over";
}

TEST_F(OleServerTest, ContainerCreatesLoadsSavesAndHearsNotices)
{
    WithContainer([&] {
        std::string error;
        auto path = SocketPath(kClass);
        auto client = Client::ConnectTo(*path, &error);
        ASSERT_TRUE(client) << error;
        HRESULT hr = E_FAIL;
        auto object = RemoteObject::Create(*client, &hr);
        ASSERT_EQ(hr, E_INVALIDARG) << "the create names a class the socket does not serve";
    });
    WithContainer([&] {
        std::string error;
        auto client = Client::Connect(kClass, &error, 0);
        ASSERT_TRUE(client) << error;
        HRESULT hr = E_FAIL;
        auto object = RemoteObject::Create(*client, &hr);
        ASSERT_EQ(hr, S_OK);
        ASSERT_EQ(object->Advise(), S_OK);
        Storage in;
        in.SetStream(kContentsStream, "hello");
        ASSERT_EQ(object->Load(in), S_OK);
        std::string text;
        ASSERT_EQ(object->GetData(1, &text), S_OK);
        EXPECT_EQ(text, std::string("hello\0", 6));
        EXPECT_EQ(object->GetData(2, &text), DV_E_FORMATETC);
        Storage out;
        ASSERT_EQ(object->Save(&out), S_OK);
        EXPECT_EQ(*out.Stream(kContentsStream), "hello");
        auto notices = client->TakeNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].object, object->Id());
        EXPECT_EQ(notices[0].U32(0), static_cast<uint32_t>(NoticeKind::DataChange));

        auto link = RemoteObject::BindLink(*client, "C:\\a.txt", "2 4", &hr);
        ASSERT_EQ(hr, S_OK);
        ASSERT_EQ(link->GetData(1, &text), S_OK);
        EXPECT_EQ(text, std::string("C:\\a.txt|2 4\0", 13));
    });
    EXPECT_EQ(Server::Instance().ObjectCount(), 0u) << "objects go with their container's connection";
}

TEST_F(OleServerTest, AnotherUsersProcessIsRefused)
{
    SetPeerUidSource([](int) { return std::optional<uid_t>(::geteuid() + 1); });
    WithContainer([&] {
        std::string error;
        auto client = Client::Connect(kClass, &error, 0);
        ASSERT_TRUE(client) << "the connect itself reaches the socket";
        HRESULT hr = S_OK;
        EXPECT_FALSE(RemoteObject::Create(*client, &hr));
        EXPECT_EQ(hr, RPC_E_DISCONNECTED);
    });
    SetPeerUidSource([](int) { return std::nullopt; });
    WithContainer([&] {
        std::string error;
        auto client = Client::Connect(kClass, &error, 0);
        HRESULT hr = S_OK;
        EXPECT_FALSE(RemoteObject::Create(*client, &hr)) << "an unknown peer is another user";
    });
}

TEST_F(OleServerTest, GarbageEndsOnlyThatConnection)
{
    WithContainer([&] {
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, SocketPath(kClass)->c_str(), sizeof addr.sun_path - 1);
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        const char junk[] = "\x05\0\0\0\x55\x01\x02\x03\x04";
        ASSERT_GT(::send(fd, junk, sizeof junk - 1, 0), 0);
        char c;
        EXPECT_EQ(::recv(fd, &c, 1, 0), 0) << "the server hangs up without answering";
        ::close(fd);

        std::string error;
        auto client = Client::Connect(kClass, &error, 0);
        HRESULT hr = E_FAIL;
        EXPECT_TRUE(RemoteObject::Create(*client, &hr));
        EXPECT_EQ(hr, S_OK) << "the factory still serves others";
    });
}

TEST(OleLinkMoniker, PathAndItem)
{
    auto m = LinkMoniker::Parse("C:\\NOTES\\A.TXT!2 4");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->path, "C:\\NOTES\\A.TXT");
    EXPECT_EQ(m->item, "2 4");
    EXPECT_EQ(m->DisplayName(), "C:\\NOTES\\A.TXT!2 4");
    EXPECT_EQ(LinkMoniker::Parse("C:\\A.TXT")->item, "");
    EXPECT_FALSE(LinkMoniker::Parse("!5"));

    int doc = 0;
    RunningObjectTable::Instance().Register("C:\\Notes\\A.txt", &doc);
    EXPECT_EQ(RunningObjectTable::Instance().Find("c:\\notes\\a.TXT"), &doc);
    RunningObjectTable::Instance().Revoke(&doc);
    EXPECT_EQ(RunningObjectTable::Instance().Find("c:\\notes\\a.txt"), nullptr);
}

}  // namespace
