// The registry calls of hlvCRemoteAPI.

#include "devlink/farcall/remote_api.h"

#include <functional>
#include "devlink/farcall/remote_call.h"
#include "platform/base/last_error.h"

namespace kest::farcall {

namespace {

uint32_t CapacityOf(const uint32_t* length) { return length ? *length : 0; }

/// Whether a length that the handheld reported lies within the caller's buffer, if there is one.
bool Fits(const void* buffer, const uint32_t* length, uint32_t capacity) {
    return !buffer || *length <= capacity;
}

}  // namespace

int32_t hlvCRemoteAPI::RefuseRegistry(int32_t failed, uint32_t error) {
    Refuse(error);
    return failed;
}

int32_t hlvCRemoteAPI::CallRegistry(RemoteCall call, const Request& request, uint64_t size,
                                    int32_t failed, const std::function<bool(Reply&)>& read) {
    Reply reply;
    if (!Call(call, request, size, reply))
        return RefuseRegistry(failed,
                              m_lastError == kErrorInvalidBlock ? kErrorInvalidBlock : failed);
    const int32_t error = reply.ReadI32();
    if (read && !read(reply) && error == 0) return RefuseRegistry(failed, kErrorInvalidBlock);
    zrSetResults(error == 0, error);
    return error;
}

int32_t hlvCRemoteAPI::RegCreateKeyExW(RemoteHandle key, const char16_t* subkey,
                                       const char16_t* keyClass, RemoteHandle* newKey,
                                       uint32_t* disposition) {
    if (!CheckArguments(subkey && keyClass)) return kErrorCantWrite;
    return CallRegistry(RemoteCall::RegCreateKeyEx, Request(key, subkey, keyClass), ReplySize(3),
                        kErrorCantWrite, [&](Reply& reply) {
                            reply.Into(newKey, disposition);
                            return true;
                        });
}

int32_t hlvCRemoteAPI::RegOpenKeyExW(RemoteHandle key, const char16_t* subkey,
                                     RemoteHandle* newKey) {
    return CallRegistry(RemoteCall::RegOpenKeyEx, Request(key, subkey), ReplySize(2),
                        kErrorCantOpen, [&](Reply& reply) {
                            reply.Into(newKey);
                            return true;
                        });
}

int32_t hlvCRemoteAPI::RegCloseKey(RemoteHandle key) {
    return CallRegistry(RemoteCall::RegCloseKey, Request(key), ReplySize(1), kErrorCantRead);
}

int32_t hlvCRemoteAPI::RegDeleteKeyW(RemoteHandle key, const char16_t* subkey) {
    if (!CheckArguments(subkey)) return kErrorCantWrite;
    return CallRegistry(RemoteCall::RegDeleteKey, Request(key, subkey), ReplySize(1),
                        kErrorCantWrite);
}

int32_t hlvCRemoteAPI::RegDeleteValueW(RemoteHandle key, const char16_t* name) {
    if (!CheckArguments(name)) return kErrorCantWrite;
    return CallRegistry(RemoteCall::RegDeleteValue, Request(key, name), ReplySize(1),
                        kErrorCantWrite);
}

int32_t hlvCRemoteAPI::RegEnumKeyExW(RemoteHandle key, uint32_t index, char16_t* name,
                                     uint32_t* nameLength, char16_t* keyClass,
                                     uint32_t* classLength) {
    if (!CheckArguments(name && nameLength && (!keyClass || classLength))) return kErrorCantRead;
    const uint32_t nameCapacity = *nameLength, classCapacity = CapacityOf(classLength);
    const auto read = [&](Reply& reply) {
        reply.Into(nameLength, classLength);
        reply.TextInto(name, nameCapacity);
        reply.TextInto(keyClass, classCapacity);
        return Fits(name, nameLength, nameCapacity) && Fits(keyClass, classLength, classCapacity);
    };
    return CallRegistry(RemoteCall::RegEnumKeyEx, Request(key, index, nameCapacity, classCapacity),
                        ReplySize(3, uint64_t{nameCapacity} + classCapacity), kErrorCantRead, read);
}

int32_t hlvCRemoteAPI::RegEnumValueW(RemoteHandle key, uint32_t index, char16_t* name,
                                     uint32_t* nameLength, uint32_t* type, uint8_t* data,
                                     uint32_t* dataLength) {
    if (!CheckArguments(name && nameLength && (!data || dataLength))) return kErrorCantRead;
    const uint32_t nameCapacity = *nameLength, dataCapacity = CapacityOf(dataLength);
    const auto read = [&](Reply& reply) {
        reply.Into(type, nameLength, dataLength);
        reply.TextInto(name, nameCapacity);
        reply.BytesInto(data, dataCapacity);
        return Fits(name, nameLength, nameCapacity) && Fits(data, dataLength, dataCapacity);
    };
    return CallRegistry(RemoteCall::RegEnumValue, Request(key, index, nameCapacity, dataCapacity),
                        ReplySize(4, nameCapacity, dataCapacity), kErrorCantRead, read);
}

int32_t hlvCRemoteAPI::RegQueryInfoKeyW(RemoteHandle key, char16_t* keyClass, uint32_t* classLength,
                                        uint32_t* subkeys, uint32_t* longestSubkey,
                                        uint32_t* longestClass, uint32_t* values,
                                        uint32_t* longestValueName, uint32_t* longestValueData) {
    if (!CheckArguments(!keyClass || classLength)) return kErrorCantRead;
    const uint32_t capacity = CapacityOf(classLength);
    const auto read = [&](Reply& reply) {
        reply.Into(classLength, subkeys, longestSubkey, longestClass, values, longestValueName,
                   longestValueData);
        reply.TextInto(keyClass, capacity);
        return Fits(keyClass, classLength, capacity);
    };
    return CallRegistry(RemoteCall::RegQueryInfoKey, Request(key, capacity), ReplySize(8, capacity),
                        kErrorCantRead, read);
}

int32_t hlvCRemoteAPI::RegQueryValueExW(RemoteHandle key, const char16_t* name, uint32_t* type,
                                        uint8_t* data, uint32_t* dataLength) {
    if (!CheckArguments(name && (!data || dataLength))) return kErrorCantRead;
    const uint32_t capacity = CapacityOf(dataLength);
    const auto read = [&](Reply& reply) {
        reply.Into(type, dataLength);
        reply.BytesInto(data, capacity);
        return Fits(data, dataLength, capacity);
    };
    return CallRegistry(RemoteCall::RegQueryValueEx, Request(key, capacity, name),
                        ReplySize(3, 0, capacity), kErrorCantRead, read);
}

int32_t hlvCRemoteAPI::RegSetValueExW(RemoteHandle key, const char16_t* name, uint32_t type,
                                      const uint8_t* data, uint32_t length) {
    if (!CheckArguments(name && data)) return kErrorCantWrite;
    return CallRegistry(RemoteCall::RegSetValueEx,
                        Request(key, type, length, name, ByteSpan(data, length)), ReplySize(1),
                        kErrorCantWrite);
}

}  // namespace kest::farcall
